import { useFormState } from '../FormStateProvider.jsx';
import { FormFrame } from '../frame/FormFrame.jsx';
import { TextInput } from '../fields/TextInput.jsx';
import { textColumnsFormValues } from '../conversion/textColumns.js';
import { discardGuard } from './closeWithConfirm.js';
import { blockFormPropTypes, frameProps } from './formProps.js';

// Two evenly divided Markdown columns.
export function TextColumnsForm(props) {
  const { isDirty } = useFormState();
  const { t, edit, close, openConfirm, formValues, blockType } = props;
  const defaultValues = { type: blockType.textColumns, ...textColumnsFormValues(formValues) };
  return (
    <FormFrame
      {...frameProps(props)}
      title={t('block.twoColumn.title', 'Text Columns')}
      defaultValues={defaultValues}
      beforeClose={discardGuard({ edit, isDirty, close, t, openConfirm })}
    >
      {({ control }) => (
        <>
          <TextInput control={control} name="left" label={t('block.common.field.left', 'Left')} multiline rows={5} />
          <TextInput control={control} name="right" label={t('block.common.field.right', 'Right')} multiline rows={5} />
        </>
      )}
    </FormFrame>
  );
}

TextColumnsForm.propTypes = blockFormPropTypes;
