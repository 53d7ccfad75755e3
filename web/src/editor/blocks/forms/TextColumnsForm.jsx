import { FormFrame } from '../frame/FormFrame.jsx';
import { TextInput } from '../fields/TextInput.jsx';
import { textColumnsFormValues } from '../../../blocks/textColumns/convert.js';
import { useDiscardGuard } from './useDiscardGuard.js';
import { blockFormPropTypes, frameProps } from './formProps.js';

// Two evenly divided Markdown columns.
export function TextColumnsForm(props) {
  const { t, edit, close, formValues, blockType } = props;
  const beforeClose = useDiscardGuard(edit, close, t);
  const defaultValues = { type: blockType.textColumns, ...textColumnsFormValues(formValues) };
  return (
    <FormFrame
      {...frameProps(props)}
      title={t('block.twoColumn.title', 'Text Columns')}
      defaultValues={defaultValues}
      beforeClose={beforeClose}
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
